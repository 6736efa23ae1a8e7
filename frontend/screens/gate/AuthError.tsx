// The gate's error line; nothing at all for an empty message.
export function AuthError({ message }: { message: string }) {
  if (message === "") return null;
  return (
    <div className="auth-error" role="alert">
      {message}
    </div>
  );
}
