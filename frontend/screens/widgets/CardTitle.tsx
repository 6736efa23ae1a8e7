export function CardTitle({ title, subtitle }: { title: string; subtitle?: string }) {
  return (
    <div className="card-title">
      <h3>{title}</h3>
      {subtitle !== undefined && <span>{subtitle}</span>}
    </div>
  );
}
